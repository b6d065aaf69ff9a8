#pragma once
// The temporary parts that writers leave beside their targets (".NAME.verbolith-PID-XXXXXX").

#include <QDir>
#include <QFileInfo>
#include <QStringList>

inline QStringList PartsIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.verbolith-*")}, QDir::Files | QDir::Hidden | QDir::System);
}

inline QStringList PartsBeside(const QString& file) { return PartsIn(QFileInfo(file).absolutePath()); }
