/* Basic types of the platform interface, in their LP64 form: every handle and ULONG is
 * 32 bits, MPARAM / MRESULT / PVOID are pointer-sized. Included by <os2.h>. */
#ifndef PM_TYPES_H
#define PM_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define PM_EXTERN_C    extern "C"
#define PM_BEGIN_DECLS extern "C" {
#define PM_END_DECLS   }
#else
#define PM_EXTERN_C
#define PM_BEGIN_DECLS
#define PM_END_DECLS
#endif

/* Calling-convention words of the platform; plain C calls here. */
#define APIENTRY
#define EXPENTRY
/* Marks a function of the public interface (exported from libpm.so). */
#define PMAPI __attribute__((visibility("default")))

#ifndef NULL
#define NULL 0
#endif
#define VOID       void
#define FALSE      0
#define TRUE       1
#define NULLHANDLE ((LHANDLE)0)

typedef uint32_t ULONG;
typedef int32_t LONG;
typedef uint16_t USHORT;
typedef int16_t SHORT;
typedef uint8_t BYTE;
typedef uint8_t UCHAR;
typedef char CHAR;
typedef ULONG BOOL;
typedef ULONG APIRET;
typedef ULONG ERRORID;
typedef ULONG LHANDLE;

typedef void *PVOID;
typedef void *MPARAM;
typedef void *MRESULT;
typedef char *PSZ;
typedef const char *PCSZ;
typedef CHAR *PCH;
typedef ULONG *PULONG;
typedef LONG *PLONG;
typedef USHORT *PUSHORT;
typedef SHORT *PSHORT;
typedef BYTE *PBYTE;
typedef BOOL *PBOOL;
typedef PVOID *PPVOID;
typedef CHAR *PCHAR;
/* A function of a module, as DosQueryProcAddr and WinSetHook take it. */
typedef int(APIENTRY *PFN)(void);

typedef LHANDLE HWND, *PHWND;
typedef LHANDLE HMQ, *PHMQ;
typedef LHANDLE HAB, *PHAB;
typedef LHANDLE HMODULE, *PHMODULE;
typedef LHANDLE HPOINTER, *PHPOINTER;
typedef LHANDLE HPS, *PHPS;
typedef LHANDLE HDC;
typedef LHANDLE HRGN;
typedef LHANDLE HSWITCH, *PHSWITCH;
typedef LHANDLE HINI;
typedef LHANDLE HACCEL;
typedef LHANDLE HENUM;
typedef LHANDLE HATOMTBL;
typedef LHANDLE HBITMAP;
typedef LHANDLE PID, *PPID;
typedef LHANDLE TID, *PTID;
typedef ULONG COLOR;

typedef struct _POINTL {
    LONG x;
    LONG y;
} POINTL, *PPOINTL;

typedef struct _RECTL {
    LONG xLeft;
    LONG yBottom;
    LONG xRight;
    LONG yTop;
} RECTL, *PRECTL;

typedef struct _SIZEL {
    LONG cx;
    LONG cy;
} SIZEL, *PSIZEL;

/* The parameters of a message, packed the way the platform packs them: 32-bit values
 * are zero-extended, so a packed parameter carries exactly the platform's bits. */
#define MPVOID         ((MPARAM)0)
#define MPFROMP(p)     ((MPARAM)(void *)(p))
#define MPFROMHWND(h)  ((MPARAM)(uintptr_t)(ULONG)(h))
#define MPFROMCHAR(c)  ((MPARAM)(uintptr_t)(UCHAR)(c))
#define MPFROMSHORT(s) ((MPARAM)(uintptr_t)(USHORT)(s))
#define MPFROM2SHORT(s1, s2) \
    ((MPARAM)(uintptr_t)((ULONG)(USHORT)(s1) | ((ULONG)(USHORT)(s2) << 16)))
#define MPFROMSH2CH(s, c1, c2)                                             \
    ((MPARAM)(uintptr_t)((ULONG)(USHORT)(s) | ((ULONG)(UCHAR)(c1) << 16) | \
                         ((ULONG)(UCHAR)(c2) << 24)))
#define MPFROMLONG(l) ((MPARAM)(uintptr_t)(ULONG)(l))

#define PVOIDFROMMP(mp)  ((PVOID)(mp))
#define HWNDFROMMP(mp)   ((HWND)(ULONG)(uintptr_t)(mp))
#define CHAR1FROMMP(mp)  ((UCHAR)((uintptr_t)(mp)))
#define CHAR2FROMMP(mp)  ((UCHAR)((uintptr_t)(mp) >> 8))
#define CHAR3FROMMP(mp)  ((UCHAR)((uintptr_t)(mp) >> 16))
#define CHAR4FROMMP(mp)  ((UCHAR)((uintptr_t)(mp) >> 24))
#define SHORT1FROMMP(mp) ((USHORT)(uintptr_t)(mp))
#define SHORT2FROMMP(mp) ((USHORT)((uintptr_t)(mp) >> 16))
#define LONGFROMMP(mp)   ((ULONG)(uintptr_t)(mp))

#define MRVOID         ((MRESULT)0)
#define MRFROMP(p)     ((MRESULT)(void *)(p))
#define MRFROMSHORT(s) ((MRESULT)(uintptr_t)(USHORT)(s))
#define MRFROM2SHORT(s1, s2) \
    ((MRESULT)(uintptr_t)((ULONG)(USHORT)(s1) | ((ULONG)(USHORT)(s2) << 16)))
#define MRFROMLONG(l)    ((MRESULT)(uintptr_t)(ULONG)(l))
#define PVOIDFROMMR(mr)  ((PVOID)(mr))
#define SHORT1FROMMR(mr) ((USHORT)(uintptr_t)(mr))
#define SHORT2FROMMR(mr) ((USHORT)((uintptr_t)(mr) >> 16))
#define LONGFROMMR(mr)   ((ULONG)(uintptr_t)(mr))

#define MAKEULONG(l, h)  ((ULONG)(((USHORT)(l)) | ((ULONG)((USHORT)(h))) << 16))
#define MAKELONG(l, h)   ((LONG)MAKEULONG(l, h))
#define MAKEUSHORT(l, h) ((USHORT)(((UCHAR)(l)) | ((USHORT)((UCHAR)(h))) << 8))
#define LOUSHORT(l)      ((USHORT)((ULONG)(l)))
#define HIUSHORT(l)      ((USHORT)(((ULONG)(l) >> 16) & 0xffff))
#define LOUCHAR(w)       ((UCHAR)(w))
#define HIUCHAR(w)       ((UCHAR)(((USHORT)(w) >> 8) & 0xff))

#endif
