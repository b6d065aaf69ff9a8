#pragma once
// What the text editor window keeps between its openings: the text as it was when the editor
// was prepared, the encoding it saves in, and where the next search starts.

#include "support/NotepadSearch.h"
#include "support/TextEncoding.h"

#include <QStringList>

struct NotepadState {
    QStringList EditorBackup;
    TextEncoding EditorEncoding = TextEncoding::Utf8;
    QString EncodingLabel = QStringLiteral("Encoding: UTF-8"); // the caption of EncName
    NotepadSearch Search;
};
