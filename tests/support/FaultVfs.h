#pragma once
// A SQLite file layer over the real one that misbehaves on demand, the way a
// disk or the system does: it can end the process at the n-th write (as a
// kill -9 at that moment would), refuse writes as a full disk does, or open
// the store file read-only as a file without write permission is (this
// machine's tests may run as root, for whom permissions do not hold).
//
//   fault_vfs::Options o; o.vfs = fault_vfs::Name();
//   auto store = SqlitePreferences::Open(path, o);
//   fault_vfs::Get().exitAtWrite = fault_vfs::Get().writes + 3;
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>

namespace fault_vfs {

struct Config {
    int writes = 0;             // writes, syncs and truncations seen so far
    int exitAtWrite = 0;        // _exit(kExitCode) as this one (1-based count) starts; 0: never
    bool full = false;          // every write and growth fails with SQLITE_FULL
    bool readOnlyMain = false;  // the store file opens read-only (its journal still can be made)
    bool shmFull = false;       // the journal's shared index cannot be made (no room for it)
};
inline constexpr int kExitCode = 77;

inline Config& Get() {
    static Config c;
    return c;
}

namespace detail {

struct File {
    sqlite3_file base;
    sqlite3_file* real;  // lives right after this struct
};

inline sqlite3_vfs* Real() {
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

inline sqlite3_file* R(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

// Counts a write-like call; ends the process when told to.
inline bool Write() {
    Config& c = Get();
    ++c.writes;
    if (c.exitAtWrite > 0 && c.writes >= c.exitAtWrite) _exit(kExitCode);
    return !c.full;
}

inline int Close(sqlite3_file* f) {
    return R(f)->pMethods ? R(f)->pMethods->xClose(R(f)) : SQLITE_OK;
}
inline int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return R(f)->pMethods->xRead(R(f), b, n, o);
}
inline int WriteF(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    if (!Write()) return SQLITE_FULL;
    return R(f)->pMethods->xWrite(R(f), b, n, o);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 s) {
    if (!Write()) return SQLITE_FULL;
    return R(f)->pMethods->xTruncate(R(f), s);
}
inline int Sync(sqlite3_file* f, int flags) {
    Write();
    return R(f)->pMethods->xSync(R(f), flags);
}
inline int FileSize(sqlite3_file* f, sqlite3_int64* s) {
    return R(f)->pMethods->xFileSize(R(f), s);
}
inline int Lock(sqlite3_file* f, int l) {
    return R(f)->pMethods->xLock(R(f), l);
}
inline int Unlock(sqlite3_file* f, int l) {
    return R(f)->pMethods->xUnlock(R(f), l);
}
inline int CheckLock(sqlite3_file* f, int* out) {
    return R(f)->pMethods->xCheckReservedLock(R(f), out);
}
inline int Control(sqlite3_file* f, int op, void* arg) {
    // Growing the file ahead of writes is a write too.
    if (op == SQLITE_FCNTL_SIZE_HINT && Get().full) return SQLITE_FULL;
    return R(f)->pMethods->xFileControl(R(f), op, arg);
}
inline int Sector(sqlite3_file* f) {
    return R(f)->pMethods->xSectorSize(R(f));
}
inline int Device(sqlite3_file* f) {
    return R(f)->pMethods->xDeviceCharacteristics(R(f));
}
inline int ShmMap(sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
    if (Get().shmFull) return SQLITE_IOERR_SHMSIZE;
    return R(f)->pMethods->xShmMap(R(f), pg, sz, ext, p);
}
inline int ShmLock(sqlite3_file* f, int off, int n, int flags) {
    return R(f)->pMethods->xShmLock(R(f), off, n, flags);
}
inline void ShmBarrier(sqlite3_file* f) {
    R(f)->pMethods->xShmBarrier(R(f));
}
inline int ShmUnmap(sqlite3_file* f, int del) {
    return R(f)->pMethods->xShmUnmap(R(f), del);
}
inline int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return R(f)->pMethods->xFetch(R(f), o, n, p);
}
inline int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return R(f)->pMethods->xUnfetch(R(f), o, p);
}

inline const sqlite3_io_methods* Methods() {
    static const sqlite3_io_methods m = {
        3,       Close,  Read,   WriteF, Truncate, Sync,       FileSize, Lock,  Unlock, CheckLock,
        Control, Sector, Device, ShmMap, ShmLock,  ShmBarrier, ShmUnmap, Fetch, Unfetch};
    return &m;
}

inline int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(file);
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    std::memset(f->real, 0, static_cast<size_t>(Real()->szOsFile));
    if (Get().readOnlyMain && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = Real()->xOpen(Real(), name, f->real, flags, outFlags);
    if (rc == SQLITE_OK) f->base.pMethods = Methods();
    return rc;
}

inline int Delete(sqlite3_vfs*, const char* name, int sync) {
    return Real()->xDelete(Real(), name, sync);
}
inline int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return Real()->xAccess(Real(), name, flags, out);
}
inline int FullPath(sqlite3_vfs*, const char* name, int n, char* out) {
    return Real()->xFullPathname(Real(), name, n, out);
}
inline void* DlOpen(sqlite3_vfs*, const char* p) {
    return Real()->xDlOpen(Real(), p);
}
inline void DlError(sqlite3_vfs*, int n, char* m) {
    Real()->xDlError(Real(), n, m);
}
inline void (*DlSym(sqlite3_vfs*, void* h, const char* s))(void) {
    return Real()->xDlSym(Real(), h, s);
}
inline void DlClose(sqlite3_vfs*, void* h) {
    Real()->xDlClose(Real(), h);
}
inline int Random(sqlite3_vfs*, int n, char* out) {
    return Real()->xRandomness(Real(), n, out);
}
inline int Sleep(sqlite3_vfs*, int us) {
    return Real()->xSleep(Real(), us);
}
inline int CurrentTime(sqlite3_vfs*, double* t) {
    return Real()->xCurrentTime(Real(), t);
}
inline int LastError(sqlite3_vfs*, int n, char* m) {
    return Real()->xGetLastError(Real(), n, m);
}
inline int CurrentTime64(sqlite3_vfs*, sqlite3_int64* t) {
    return Real()->xCurrentTimeInt64(Real(), t);
}

}  // namespace detail

// Registers the layer (once) and returns its name for SqlitePreferences::Options.
inline const char* Name() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v{};
        v.iVersion = 2;
        v.szOsFile = static_cast<int>(sizeof(detail::File)) + detail::Real()->szOsFile;
        v.mxPathname = detail::Real()->mxPathname;
        v.zName = "hellhand-fault";
        v.xOpen = detail::Open;
        v.xDelete = detail::Delete;
        v.xAccess = detail::Access;
        v.xFullPathname = detail::FullPath;
        v.xDlOpen = detail::DlOpen;
        v.xDlError = detail::DlError;
        v.xDlSym = detail::DlSym;
        v.xDlClose = detail::DlClose;
        v.xRandomness = detail::Random;
        v.xSleep = detail::Sleep;
        v.xCurrentTime = detail::CurrentTime;
        v.xGetLastError = detail::LastError;
        v.xCurrentTimeInt64 = detail::CurrentTime64;
        return v;
    }();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    (void)registered;
    return vfs.zName;
}

// Makes the layer the default for every store opened from now on (true), or
// the real one again (false), for code that opens its store by itself.
inline void MakeDefault(bool on) {
    Name();
    sqlite3_vfs_register(on ? sqlite3_vfs_find("hellhand-fault") : detail::Real(), 1);
}

}  // namespace fault_vfs
