// Dozaz.dll: book container library. Plain C interface, cdecl, undecorated
// export names; bound at run time by name through the PFN_ typedefs below.
#ifndef DOZAZ_H
#define DOZAZ_H

#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

int __cdecl DozazCreat(const wchar_t* container, const wchar_t* folder, const char* info, int infoLen, int mode);
int __cdecl DozazExtract(const wchar_t* container, const wchar_t* outFolder, const wchar_t* entryName);
int __cdecl DozazReplace(const wchar_t* container, const wchar_t* entryName, const wchar_t* newFile);
unsigned __cdecl DozazGetInfo(const wchar_t* container, char* buffer, unsigned bufferSize);
unsigned __cdecl DozazGetInfoLen(const wchar_t* container);
unsigned __cdecl DozazGetFileLen(const wchar_t* container, const wchar_t* entryName);
int __cdecl Compress(const wchar_t* inPath, const wchar_t* outPath);
int __cdecl UnCompress(const wchar_t* inPath, const wchar_t* outPath);
wchar_t* __cdecl GetLastErrorMsg(wchar_t* buffer, int maxUnits);

typedef int(__cdecl* PFN_DozazCreat)(const wchar_t*, const wchar_t*, const char*, int, int);
typedef int(__cdecl* PFN_DozazExtract)(const wchar_t*, const wchar_t*, const wchar_t*);
typedef int(__cdecl* PFN_DozazReplace)(const wchar_t*, const wchar_t*, const wchar_t*);
typedef unsigned(__cdecl* PFN_DozazGetInfo)(const wchar_t*, char*, unsigned);
typedef unsigned(__cdecl* PFN_DozazGetInfoLen)(const wchar_t*);
typedef unsigned(__cdecl* PFN_DozazGetFileLen)(const wchar_t*, const wchar_t*);
typedef int(__cdecl* PFN_Compress)(const wchar_t*, const wchar_t*);
typedef int(__cdecl* PFN_UnCompress)(const wchar_t*, const wchar_t*);
typedef wchar_t*(__cdecl* PFN_GetLastErrorMsg)(wchar_t*, int);

// Failure codes the library adds to the documented ones.
#define DOZAZ_CREAT_NO_FOLDER      10 /* DozazCreat: source folder missing, not a folder or unreadable */
#define DOZAZ_CREAT_INFO_FAILED    15 /* DozazCreat: the info block could not be packed */
#define DOZAZ_CREAT_TOO_LARGE      16 /* DozazCreat: a file or the container reaches 4 GiB */
#define DOZAZ_CREAT_DUPLICATE_NAME 17 /* DozazCreat: two files would share one entry name (capitals, 32 units) */
#define DOZAZ_REPLACE_WRITE_FAILED 11 /* DozazReplace: rebuilt container not written or not moved into place */
#define DOZAZ_REPLACE_TOO_LARGE    12 /* DozazReplace: new file or container reaches 4 GiB */

#ifdef __cplusplus
}
#endif

#endif
