#pragma once
// The start font size.

class Session;

enum class FontSizeSender { None, FontSizeBox, IncBtn, DecBtn, CBBold, CBItalic, OptimCombo };

// The entries of FontSizeBox.
int FontSizeEntry(int index);
int FontSizeEntryCount();
void SetFontSize(Session& s, FontSizeSender sender = FontSizeSender::None);
