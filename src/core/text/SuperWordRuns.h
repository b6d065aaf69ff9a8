#pragma once
// The distinct words of a text too large for memory: once a counter's table holds as much as
// the memory budget gives it, its words are written in the frequency file's order to a run in
// the temporary folder and the table starts again; at the end the runs are merged into one
// stream of words in that order, each word once with the sum of its counts. A run is a file
// without a name (made and unlinked at once), so nothing is left behind, not even after a crash.
// A run that cannot be written (a full disk) fails the conversion.

#include "text/SuperWordTable.h"

#include <QString>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// How much the tables that count at once may hold together before one goes to a run (each
// its share).
struct SuperMemoryBudget {
    std::size_t words = 1400000;    // (four tables of at most 2^20 slots, two of 2^21)
    std::size_t bytes = 320u << 20; // their slots, words and text together
    // How many runs are merged at once; more are merged in rounds.
    std::size_t fanIn = 32;
};

class SuperRuns {
public:
    // `folder`: where the runs are made (the temporary folder).
    SuperRuns(QString folder, SuperMemoryBudget budget = {});
    ~SuperRuns();
    SuperRuns(const SuperRuns&) = delete;
    SuperRuns& operator=(const SuperRuns&) = delete;

    // How many tables share the budget (1 unless set).
    void setTables(std::size_t tables) { tables_ = std::max<std::size_t>(tables, 1); }
    // True when the table holds its share of the budget.
    bool full(const SuperWordTable& table) const
    {
        return table.size() * tables_ >= budget_.words || table.bytes() * tables_ >= budget_.bytes;
    }
    // Writes the table's words as a new run and clears the table (from any thread). False when
    // the run could not be written (failed() then says so) or `stop` was set.
    bool spill(SuperWordTable& table, const std::atomic<bool>* stop);
    bool empty() const;
    bool failed() const { return failed_.load(); }
    std::size_t runCount() const;

    // Calls `word` with every word of the runs in order, each once with the sum of its counts;
    // `progress` gets the share of the last round read so far (0..1). False when a run could
    // not be written or read (failed()), or `stop` was set.
    using WordSink = std::function<bool(const char* word, std::size_t size, std::uint64_t count)>;
    bool merge(const WordSink& word, const std::atomic<bool>* stop, const std::function<void(double)>& progress);

    struct Run;

private:
    std::unique_ptr<Run> newRun();

    QString folder_;
    SuperMemoryBudget budget_;
    std::size_t tables_ = 1;
    mutable std::mutex m_;
    std::vector<std::unique_ptr<Run>> runs_;
    std::atomic<bool> failed_{false};
};
