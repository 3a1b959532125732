/*
 * Registers a copy of SQLite's default file system as the new default, with its own open call.
 * That call puts a small wrapper in front of each real file handle, and the wrapper's method table
 * checks the current fault before forwarding to the real handle behind it. The real file system
 * and the fault are static, so static callbacks can reach them without an instance. Destruction
 * puts the real file system back as default and clears the fault, so connections opened meanwhile
 * must be closed first.
 */
#pragma once

#include <sqlite3.h>

#include <atomic>

// While it lives, every database opened goes through this file system, which
// passes all to the real one but can fail reads with an I/O error or writes
// with a full disk, or open main files read-only as a write-protected file is.
class FaultyVfs {
public:
    enum class Fault { None, ReadIo, WriteFull, ReadOnly };

    FaultyVfs() {
        // Looked up before registering, since afterwards the default would be this wrapper and
        // open would call itself.
        real() = sqlite3_vfs_find(nullptr);
        // The copy keeps the real delete, access, time and other calls, so only opening is
        // replaced.
        vfs_ = *real();
        vfs_.zName = "faulty";
        // SQLite allocates this many bytes per handle, and both headers share them: if File takes
        // 8 bytes and the real handle 120, the sum is 128.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real()->szOsFile;
        vfs_.xOpen = &open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real(), 1);
        fault() = Fault::None;
    }
    // SQLite keeps the address of vfs_, so the object must stay where it was registered.
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Read and write faults act at once on files already open. ReadOnly is looked at only during
    // open, so set it before opening.
    void set(Fault f) { fault() = f; }

private:
    // SQLite sees only base, which must stay first for the casts to hold. The real handle starts
    // right after this struct.
    struct File {
        sqlite3_file base;
        sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_vfs*& real() {
        static sqlite3_vfs* vfs = nullptr;
        return vfs;
    }
    static std::atomic<Fault>& fault() {
        static std::atomic<Fault> f{Fault::None};
        return f;
    }
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner(); }

    static const sqlite3_io_methods* methods() {
        // Version 2: no memory-mapped reads, so every read comes through xRead.
        static const sqlite3_io_methods m = {
            2,
            [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); },
            [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
                if (fault() == Fault::ReadIo) {
                    return SQLITE_IOERR_READ;
                }
                return inner(f)->pMethods->xRead(inner(f), buffer, amount, offset);
            },
            [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
                if (fault() == Fault::WriteFull) {
                    return SQLITE_FULL;
                }
                return inner(f)->pMethods->xWrite(inner(f), buffer, amount, offset);
            },
            [](sqlite3_file* f, sqlite3_int64 size) {
                // Changing the size counts as a write here, so it fails in the same way.
                if (fault() == Fault::WriteFull) {
                    return SQLITE_FULL;
                }
                return inner(f)->pMethods->xTruncate(inner(f), size);
            },
            [](sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) {
                return inner(f)->pMethods->xFileSize(inner(f), size);
            },
            [](sqlite3_file* f, int level) { return inner(f)->pMethods->xLock(inner(f), level); },
            [](sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); },
            [](sqlite3_file* f, int* out) {
                return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
            },
            [](sqlite3_file* f, int op, void* arg) {
                return inner(f)->pMethods->xFileControl(inner(f), op, arg);
            },
            [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); },
            [](sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); },
            [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
            },
            [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); },
            [](sqlite3_file* f, int remove) {
                return inner(f)->pMethods->xShmUnmap(inner(f), remove);
            },
            nullptr,
            nullptr,
        };
        return &m;
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        File* wrapper = reinterpret_cast<File*>(file);
        if (fault() == Fault::ReadOnly && (flags & SQLITE_OPEN_MAIN_DB)) {
            // Only the main database loses write access; journals keep their flags. For example
            // 0x106 (main, create, read-write) becomes 0x101.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        int rc = real()->xOpen(real(), name, wrapper->inner(), flags, outFlags);
        // SQLite calls xClose on a handle whose pMethods is set, even after a failed open. Copying
        // the null state means a real handle that was not opened is not closed.
        wrapper->base.pMethods = wrapper->inner()->pMethods ? methods() : nullptr;
        return rc;
    }

    sqlite3_vfs vfs_{};
};
