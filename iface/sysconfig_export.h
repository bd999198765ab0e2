// Export macros of the system-configuration stand-in (zqsysconfig.dll) and of the accessors of
// its classes that ZENQUIL.dll carries as its own exported copies.
#pragma once

#ifdef ZQSYSCONFIG_BUILD
#define SYSCONFIG_API __declspec(dllexport)
#else
#define SYSCONFIG_API __declspec(dllimport)
#endif

// The small accessors are compiled into ZENQUIL.dll, which exports them, and into the stand-in,
// which keeps its own private copy, so that the stand-in never imports from ZENQUIL.
#if defined(ZQSYSCONFIG_BUILD)
#define SC_ACCESSOR
#elif defined(ZENQUIL_BUILD)
#define SC_ACCESSOR __declspec(dllexport)
#else
#define SC_ACCESSOR __declspec(dllimport)
#endif

// Accessors defined inline in the headers (the virtual ones, whose tables every module builds
// for itself): ZENQUIL.dll exports its copy, every other module uses its own.
#if defined(ZENQUIL_BUILD)
#define SC_INLINE_ACCESSOR __declspec(dllexport)
#else
#define SC_INLINE_ACCESSOR
#endif
