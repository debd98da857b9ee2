/* The base definitions of the platform interface, in their LP64 form: every handle, ULONG
 * and BOOL is 32 bits, MPARAM / MRESULT / PVOID are pointer-sized. <os2.h> includes them
 * whatever switches a program defines. */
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

/* Calling-convention and pointer-size words of the platform; plain C calls and flat
 * pointers here. */
#define APIENTRY
#define EXPENTRY
#define FAR
#define NEAR
/* Marks a function of the public interface (exported from libpm.so). */
#define PMAPI __attribute__((visibility("default")))

#ifndef NULL
#define NULL 0
#endif
#define VOID        void
#define FALSE       0
#define TRUE        1
#define NULLHANDLE  ((LHANDLE)0)
#define NULLSHANDLE ((SHANDLE)0)

typedef uint32_t ULONG;
typedef int32_t LONG;
typedef uint16_t USHORT;
typedef int16_t SHORT;
typedef unsigned int UINT;
typedef int INT;
typedef uint8_t BYTE;
typedef uint8_t UCHAR;
typedef char CHAR;
typedef ULONG BOOL;
typedef ULONG BOOL32;
typedef ULONG APIRET;
typedef USHORT APIRET16;
typedef ULONG APIRET32;
typedef USHORT BOOL16;
typedef ULONG ERRORID;
typedef ULONG LHANDLE;
/* The 16-bit handle and selector of the platform's older calls. */
typedef USHORT SHANDLE;
typedef USHORT SEL;

/* The success value of every call that returns an APIRET. */
#define NO_ERROR 0

typedef void *PVOID;
typedef void *MPARAM;
typedef void *MRESULT;
typedef char *PSZ;
typedef const char *PCSZ;
typedef CHAR *PCH;
typedef const CHAR *PCCH;
typedef ULONG *PULONG;
typedef LONG *PLONG;
typedef USHORT *PUSHORT;
typedef SHORT *PSHORT;
typedef UINT *PUINT;
typedef INT *PINT;
typedef BYTE *PBYTE;
typedef UCHAR *PUCHAR;
typedef BOOL *PBOOL;
typedef BOOL32 *PBOOL32;
typedef PVOID *PPVOID;
typedef PSZ *PPSZ;
typedef CHAR *PCHAR;
typedef ERRORID *PERRORID;
typedef MPARAM *PMPARAM;
typedef MRESULT *PMRESULT;
typedef SEL *PSEL;
typedef BOOL16 *PBOOL16;
typedef LHANDLE *PLHANDLE;
typedef SHANDLE *PSHANDLE;
/* A function of a module, as DosQueryProcAddr and WinSetHook take it. */
typedef int(APIENTRY *PFN)(void);
typedef PFN *PPFN;

typedef LHANDLE HWND, *PHWND;
typedef LHANDLE HMQ, *PHMQ;
typedef LHANDLE HAB, *PHAB;
typedef LHANDLE HMODULE, *PHMODULE;
typedef LHANDLE HPOINTER, *PHPOINTER;
typedef LHANDLE HPS, *PHPS;
typedef LHANDLE HDC, *PHDC;
typedef LHANDLE HRGN, *PHRGN;
typedef LHANDLE HSWITCH, *PHSWITCH;
typedef LHANDLE HINI, *PHINI;
typedef LHANDLE HACCEL, *PHACCEL;
typedef LHANDLE HENUM, *PHENUM;
typedef LHANDLE HATOMTBL, *PHATOMTBL;
typedef LHANDLE HBITMAP, *PHBITMAP;
typedef LHANDLE HFILE, *PHFILE;
typedef LHANDLE HEV, *PHEV;
typedef LHANDLE HMTX, *PHMTX;
typedef LHANDLE PID, *PPID;
typedef LHANDLE TID, *PTID;
typedef LHANDLE HMUX, *PHMUX;
typedef LHANDLE HQUEUE, *PHQUEUE;
typedef LHANDLE HPIPE, *PHPIPE;
typedef LHANDLE HMF, *PHMF;
typedef LHANDLE HPAL, *PHPAL;
typedef LHANDLE HAPP, *PHAPP;
typedef VOID *HSEM, **PHSEM;
typedef ULONG COLOR, *PCOLOR;

/* A window procedure. */
typedef MRESULT(EXPENTRY FNWP)(HWND, ULONG, MPARAM, MPARAM);
typedef FNWP *PFNWP;

/* A fixed-point number: the integer part in the high word, the fraction in the low word. */
typedef LONG FIXED, *PFIXED;
#define MAKEFIXED(intpart, fractpart) MAKELONG(fractpart, intpart)
#define FIXEDINT(fx)                  ((SHORT)HIUSHORT(fx))
#define FIXEDFRAC(fx)                 (LOUSHORT(fx))

/* A colour as bitmaps and colour tables hold it. */
typedef struct _RGB {
    BYTE bBlue;
    BYTE bGreen;
    BYTE bRed;
} RGB, *PRGB;
typedef struct _RGB2 {
    BYTE bBlue;
    BYTE bGreen;
    BYTE bRed;
    BYTE fcOptions;
} RGB2, *PRGB2;

/* Error ids of WinGetLastError: severity in the high word, code in the low word. */
#define SEVERITY_NOERROR        0x0000
#define SEVERITY_WARNING        0x0004
#define SEVERITY_ERROR          0x0008
#define SEVERITY_SEVERE         0x000C
#define SEVERITY_UNRECOVERABLE  0x0010
#define MAKEERRORID(sev, error) ((ERRORID)(((ULONG)(sev) << 16) | (USHORT)(error)))
#define ERRORIDERROR(errid)     (LOUSHORT(errid))
#define ERRORIDSEV(errid)       (HIUSHORT(errid))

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

typedef struct _POINTS {
    SHORT x;
    SHORT y;
} POINTS, *PPOINTS;

/* The offset of a field in a record. */
#define FIELDOFFSET(type, field) ((SHORT)offsetof(type, field))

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
#define MAKESHORT(l, h)  ((SHORT)MAKEUSHORT(l, h))
#define LOUSHORT(l)      ((USHORT)((ULONG)(l)))
#define HIUSHORT(l)      ((USHORT)(((ULONG)(l) >> 16) & 0xffff))
#define LOUCHAR(w)       ((UCHAR)(w))
#define HIUCHAR(w)       ((UCHAR)(((USHORT)(w) >> 8) & 0xff))
#define LOBYTE(w)        LOUCHAR(w)
#define HIBYTE(w)        HIUCHAR(w)

#endif
