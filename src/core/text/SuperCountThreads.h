#pragma once
// The words of a supersize file counted on several threads: the text is read on the calling
// thread and handed out in blocks that end after a word, each block to the counter that is
// free; at the end the second counter's words are added to the first. A counter whose table
// holds its share of the memory budget writes it to a run and starts again; once a run is
// written, both tables end as runs too (to be merged).

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class SuperRuns;
class SuperTextReader;
class SuperWordCounter;

// How many counters count at once: up to four, one processor left for the reading
// (VERBOLITH_SUPER_THREADS sets another number, for measuring).
int SuperCounterCount();

// Counts the reader's text into a new counter (its table empty when the words went to runs).
// `progress` gets the bytes read so far (on the calling thread). Null when `stop` was set,
// the reader failed (its status says why) or a run could not be written (runs.failed()).
std::unique_ptr<SuperWordCounter> CountSuperWords(SuperTextReader& reader, const QString& removeChars, const std::atomic<bool>& stop,
                                                  const std::function<void(qint64)>& progress, SuperRuns& runs);
