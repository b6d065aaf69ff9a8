#pragma once
// The plain options of the command line (--words, --paper, --font...): each sets controls of
// the window, as a user would set them there. --set comes after them, so it wins.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Session;
struct CliOptions;

struct PlainOption {
    const char* name;     // "--words"
    const char* value;    // "N"; "" for an option without a value
    const char* controls; // the controls it sets, "AmountBar" or "CanvasSizeBar SWDataType"
    const char* help;     // one line
    const char* example;  // a value, or "" for an option without a value
};

const std::vector<PlainOption>& PlainOptions();
const PlainOption* PlainOptionNamed(const QString& name);
// The plain options that set a control, by name: "--words" for AmountBar.
QStringList PlainOptionsOf(const QString& controlName);

// The paper of --paper: the position of CanvasSizeBar and the measure system (metric: A6..2A0,
// imperial: Quarter A .. Double E, with Letter and Tabloid).
struct CanvasPaper {
    int position;
    bool metric;
};
std::optional<CanvasPaper> CanvasPaperByName(const QString& name, QString* error);

// The value of a plain option checked as it is read; false with `error` set.
bool CheckPlainOption(const PlainOption& option, const QString& value, QString* error);
// Every plain option of the command line, in order; false with `error` set (nothing more is
// set then).
bool ApplyPlainOptions(Session& s, const CliOptions& o, QString* error);
// The N of --words N (the last one given).
std::optional<int> WordsAskedFor(const CliOptions& o);
