#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace kiln {

// The persistent key-value save store: one SQLite file in WAL mode.
// Reads and writes are served from memory; flush() only asks for a commit,
// and the changed keys are committed together at the end of the frame
// (endFrame), at most once per commit interval of wall time. commitNow()
// commits at once (background, quit, wipe).
class Store {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Whole numbers are kept in 64 bits, as SQLite keeps them; int reads
    // see those that fit an int.
    using StoredValue = std::variant<bool, int64_t, float, double, std::string>;

    // Opens (or creates) the database at path. A file that SQLite finds
    // damaged or fails its quick check is renamed aside with a timestamp,
    // never deleted; the store then starts from the newest backup that passes
    // its check, or else empty, and says so on stderr. A file that is locked
    // or cannot be read is left untouched (see refusal), and so is one that
    // cannot be written now (read-only, or another program writing). An empty
    // file where backups exist counts as damaged. A row that cannot be read
    // is logged and kept in the file as it is: writes to its key stay in
    // memory. A save with rows is
    // backed up at open, every 10 minutes of frames with commits, and before a
    // wipe (backups/ beside it). An empty path keeps the store in memory only.
    explicit Store(std::filesystem::path path, Clock clock = {});
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool getBool(const std::string& key, bool def) const;
    int getInt(const std::string& key, int def) const;
    int64_t getInt64(const std::string& key, int64_t def) const;
    double getDouble(const std::string& key, double def) const;
    std::string getString(const std::string& key, const std::string& def) const;
    bool contains(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setInt64(const std::string& key, int64_t value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);

    // Asks for the pending changes to be committed at the end of this frame.
    void flush();
    // End of a frame: commits if a flush was asked and the interval allows.
    void endFrame();
    // Commits pending changes at once. Returns false when the commit failed
    // (the values stay in memory and are retried at the next flush).
    bool commitNow();
    // Erases every key: commits, backs up, and empties the store; the rows
    // leave the file in the next commit, together with the keys written
    // meanwhile. False, with a line on stderr and nothing changed, when the
    // save cannot be committed or backed up first.
    bool wipe();
    // Every key replaced by these, committed at once. False (and the store as
    // it was) when they cannot be written.
    bool replaceAll(const std::map<std::string, StoredValue>& values, std::string& error);

    void setCommitInterval(std::chrono::milliseconds interval);
    // Empty while the store may write its file; otherwise why it leaves the
    // file as it found it (locked, unreadable, damaged beyond moving aside).
    // Such a store never writes, and the game must not play on it.
    const std::string& refusal() const;
    // The backup taken as the save was opened; empty when there was nothing
    // to copy or the copy failed (which it said on stderr).
    const std::filesystem::path& openingBackup() const;
    const std::filesystem::path& path() const;
    // Every key currently held, with its value (tests and tools).
    std::map<std::string, StoredValue> snapshot() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kiln
