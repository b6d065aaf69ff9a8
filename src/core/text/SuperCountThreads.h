#pragma once
// The words of a supersize file counted on two threads: the text is read on the calling
// thread and handed out in blocks that end after a word, each block to the counter that is
// free; at the end the second counter's words are added to the first.

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class SuperTextReader;
class SuperWordCounter;

// Counts the reader's text into a new counter. `progress` gets the bytes read so far (on the
// calling thread). Null when `stop` was set or the reader failed (its status says why).
std::unique_ptr<SuperWordCounter> CountSuperWords(SuperTextReader& reader, const QString& removeChars, const std::atomic<bool>& stop,
                                                  const std::function<void(qint64)>& progress);
