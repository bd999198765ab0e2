// Export macro of the collections DLL: exported while building it, imported by everyone else.
#pragma once

#ifdef ZQCOLLECTIONS_BUILD
#define COLLECTIONS_API __declspec(dllexport)
#else
#define COLLECTIONS_API __declspec(dllimport)
#endif
