// Export macros of the services stand-in (zqservices.dll: installation paths, network
// information, supervisor and logon configuration) and of the copies of its classes that
// ZENQUIL.dll exports.
#pragma once

#ifdef ZQSERVICES_BUILD
#define SERVICES_API __declspec(dllexport)
#else
#define SERVICES_API __declspec(dllimport)
#endif

// Member-wise copies are compiled into ZENQUIL.dll, which exports them, and into the stand-in,
// which keeps its own private copy.
#if defined(ZQSERVICES_BUILD)
#define SERVICES_ACCESSOR
#elif defined(ZENQUIL_BUILD)
#define SERVICES_ACCESSOR __declspec(dllexport)
#else
#define SERVICES_ACCESSOR __declspec(dllimport)
#endif
