#pragma once
// What verbolith-cli says about itself: the usage, one command's help with an example, the
// version, and the line after an error.

#include <QString>
#include <QStringList>

// The commands, in the order the usage lists them.
QStringList CliCommands();
bool IsCliCommand(const QString& name);
QString CliUsage();
// One command's synopsis, options and an example; empty for an unknown command.
QString CommandHelp(const QString& command);
// "verbolith-cli 6.1.0.1"
QString CliVersion();
// The one line after an error: what is wrong and where to read more.
QString ErrorLine(const QString& command, const QString& error);
