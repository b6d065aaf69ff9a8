#pragma once
// A colour patch: shows a colour control's colour and reports a click.

#include <QPushButton>

class ColourPatch : public QPushButton {
    Q_OBJECT
public:
    explicit ColourPatch(QWidget* parent = nullptr);
    // The colour as the engine keeps it (0x00BBGGRR).
    void setTColor(quint32 colour);
    quint32 tcolor() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 colour_ = 0xFFFFFF;
};
