#pragma once
// The left panel of the print options: the page outline (portrait or landscape, with tick marks
// where the pages meet) and, inside it, the preview of the printed sheet: the picture at the
// place and scale it is printed at, with the page boundaries dotted over it.

#include "output/PrintLayout.h"

#include <QImage>
#include <QWidget>

class PrintPreviewPanel : public QWidget {
    Q_OBJECT
public:
    PrintPreviewPanel(const PrintOptionsState& state, QWidget* parent);

    void setPicture(const QImage& picture);
    // The preview page's distance from the panel's edge (scaled for high dpi).
    void setPageOffset(int offset) { offset_ = offset; }
    QRect previewRect() const;
    // Where the picture stands in the preview.
    QRect picturePlace() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PrintOptionsState& st_;
    QImage picture_;
    int offset_ = 30;
};
