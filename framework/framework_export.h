// Export macro of the framework DLL: exported while building it, imported by everyone else.
#pragma once

#ifdef ZQFRAMEWORK_BUILD
#define FRAMEWORK_API __declspec(dllexport)
#else
#define FRAMEWORK_API __declspec(dllimport)
#endif
