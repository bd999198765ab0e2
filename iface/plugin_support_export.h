// Export macro of the plug-in support DLL: exported while building it, imported by everyone else.
#pragma once

#ifdef ZQPLUGIN_BUILD
#define PLUGINSUPPORT_API __declspec(dllexport)
#else
#define PLUGINSUPPORT_API __declspec(dllimport)
#endif
