// A container library that lacks every export but DozazGetInfoLen.
#include <wchar.h>

extern "C" __declspec(dllexport) unsigned __cdecl DozazGetInfoLen(const wchar_t* container)
{
    return container && container[0] ? 77u : 0u;
}
