// Export macro of ZENQUIL.dll: exported while building the library, imported by its users.
#pragma once

#ifdef ZENQUIL_BUILD
#define ZENQUIL_API __declspec(dllexport)
#else
#define ZENQUIL_API __declspec(dllimport)
#endif
