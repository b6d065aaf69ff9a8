/*
 * Builds the panels of the educational mode and fills their thumbnail lists.
 * BuildEducationalPanels makes four hidden panels below a home widget; BuildEduTab later looks
 * three of them up by object name and moves them into scrolling tab pages. The panels must
 * therefore exist and be in the hash before BuildEduTab runs. FillThumbnails can be called again
 * whenever a list's files change, as it starts by emptying the list.
 */
#include "EducationalPanels.h"

#include "GridView.h"
#include "PanelBuilder.h"
#include "UiTexts.h"
#include "session/Session.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {

constexpr QSize kThumb(64, 46);

// The object name is also the key by which BuildEduTab finds the panel, so the two must match. The
// panel is hidden explicitly and stays so, even when its parent is shown, until the code that
// docks it calls show().
QWidget* NewPanel(QWidget* home, const char* name)
{
    auto* w = new QWidget(home);
    w->setObjectName(QString::fromLatin1(name));
    w->hide();
    return w;
}

QListWidget* Thumbnails(const char* name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setViewMode(QListView::IconMode);
    list->setIconSize(kThumb);
    list->setGridSize(kThumb + QSize(8, 8));
    // Icon mode lets items be dragged about by default; Static keeps them in their cells, while
    // Adjust lays the cells out again when the list changes its width.
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for three rows of cells: 3 * (46 + 8) + 6 = 168 pixels.
    list->setMinimumHeight(3 * (kThumb.height() + 8) + 6);
    // The view may measure one item and take it for the rest. This holds because FillThumbnails
    // gives each item the same size hint.
    list->setUniformItemSizes(true);
    return list;
}

QWidget* ShapePanel(QWidget* home, UiTexts& t)
{
    QWidget* p = NewPanel(home, "DockEduShape");
    PanelBuilder b(p, t, 287);
    b.group("EduSizeGroup", 287);
    b.widget(Thumbnails("MultiMask", p));
    b.beginRow();
    b.check(Ctl::CBEduNoShape, 20);
    b.button("EduSaveMaskBtn", 72);
    b.endRow();
    // bars without numbers: the pupils see more or less, not values
    b.bar(Ctl::EduAmountBar, 62);
    b.bar(Ctl::EduFontSizeBar, 66);
    QLabel* range = b.caption(68);
    range->setObjectName(QStringLiteral("EduSizeRangeCaption"));
    b.bar(Ctl::EduSizeRangeBar);
    b.bar(Ctl::EduDensitybar, 55);
    b.bar(Ctl::EduWordAngleBar, 71);
    b.stretch();
    return p;
}

QWidget* ColourPanel(QWidget* home, UiTexts& t)
{
    QWidget* p = NewPanel(home, "DockEduColor");
    PanelBuilder b(p, t, 48);
    b.group("EduColorGroup", 48);
    b.combo(Ctl::GifColorEduCombo, 60);
    b.colour(Ctl::BackEduPanel, 65);
    b.group("PicturesEduGroup", 150);
    b.widget(Thumbnails("MultiPict", p));
    b.group("EduCustomGroup", 53);
    b.bar(Ctl::EduCustomBar, 52);
    b.image(Ctl::EduCustomImg24, {200, 24})->setCursor(Qt::PointingHandCursor);
    b.caption(51)->setWordWrap(true);
    b.button("EduSaveBtn", 54);
    b.stretch();
    return p;
}

QWidget* TextPanel(QWidget* home, Session& s, UiTexts& t)
{
    QWidget* p = NewPanel(home, "DockEduText");
    PanelBuilder b(p, t, 214);
    QGroupBox* g = b.group("EduTextGroup", 75);
    b.check(Ctl::CBUseEduText, 41);
    // The view works on the form's own grid model, so an edited cell changes the session directly,
    // and the session must outlive this panel. The shares are the widths of the three columns as
    // parts of the whole.
    auto* grid = new GridView(&s.form.EduStringGrid, {0.12, 0.67, 0.20}, g);
    grid->setObjectName(QStringLiteral("EduStringGrid"));
    grid->setMinimumHeight(320);
    // Editing starts as soon as a cell becomes current, without a double click.
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // This replaces the whole-row selection set by GridView's constructor, so that single cells
    // can be picked for editing.
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    b.widget(grid);
    b.stretch();
    return p;
}

QWidget* AdminPanel(QWidget* home, UiTexts& t)
{
    QWidget* p = NewPanel(home, "DockEduAdmin");
    PanelBuilder b(p, t, 354);
    b.group("EduFolderGroup", 349);
    const std::tuple<const char*, int, Ctl> folders[] = {{"EduPictFldrBtn", 350, Ctl::EduPictEdit},
                                                         {"EduTextFldrBtn", 351, Ctl::EduTextEdit},
                                                         {"EduSaveFldrBtn", 352, Ctl::EduSaveEdit},
                                                         {"EduProjFldrBtn", 353, Ctl::EduProjEdit}};
    // Each entry gives one row: a button with its text key and the field beside it. The field is
    // read-only, so a path gets there from code and not by typing.
    for (const auto& [button, key, edit] : folders) {
        b.beginRow();
        b.button(button, key)->setMinimumWidth(120);
        QLineEdit* e = b.edit(edit);
        e->setReadOnly(true);
        e->setMinimumWidth(260);
        b.endRow();
    }
    b.group("OtherEduGroup", 355);
    b.bar(Ctl::EduWordLimBar, 348);
    b.modelLabel(Ctl::EduWordLimLbl);
    b.button("ChangePassBtn", 297);
    b.stretch();
    return p;
}

} // namespace

// The order of the list is shape, colour, text, administrator. The last one has no tab in
// BuildEduTab.
QList<QWidget*> BuildEducationalPanels(QWidget* home, Session& s, UiTexts& texts)
{
    return {ShapePanel(home, texts), ColourPanel(home, texts), TextPanel(home, s, texts), AdminPanel(home, texts)};
}

// The tab widget comes back hidden, and the caller decides when to show it. A panel name that is
// not in the hash leaves its page empty but still adds the tab, so the tab positions stay the
// same.
EduTabParts BuildEduTab(QWidget* parent, const QHash<QString, QWidget*>& panels, UiTexts& texts)
{
    EduTabParts parts;
    parts.tab = new QWidget(parent);
    parts.tab->setObjectName(QStringLiteral("EduTab"));
    auto* v = new QVBoxLayout(parts.tab);
    v->setContentsMargins(0, 0, 0, 0);
    parts.pages = new QTabWidget(parts.tab);
    parts.pages->setObjectName(QStringLiteral("EduPageControl"));
    const std::tuple<const char*, const char*, int> tabs[] = {
        {"TabEduShape", "DockEduShape", 287}, {"TabEduColor", "DockEduColor", 48}, {"TabEduText", "DockEduText", 214}};
    for (const auto& [tabName, panelName, key] : tabs) {
        // Created without a parent: addTab below hands the page to the tab widget, which then owns
        // it.
        auto* page = new QScrollArea;
        page->setObjectName(QString::fromLatin1(tabName));
        page->setWidgetResizable(true);
        page->setFrameShape(QFrame::NoFrame);
        page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (QWidget* panel = panels.value(QString::fromLatin1(panelName))) {
            // The scroll area becomes the panel's parent and owner, so the panel leaves its home
            // widget here and is deleted with the page.
            page->setWidget(panel);
            // Moving the panel does not undo the hide() of NewPanel.
            panel->show();
        }
        parts.pages->addTab(page, QString());
        texts.tab(parts.pages, page, key);
    }
    v->addWidget(parts.pages, 1);
    auto* surprise = new QPushButton(parts.tab);
    surprise->setObjectName(QStringLiteral("SurpriseBtn"));
    surprise->setMinimumHeight(34);
    texts.caption(surprise, 210);
    v->addWidget(surprise);
    parts.tab->hide();
    return parts;
}

// Adds one item per file in the order given. A file that cannot be read still gets an item, with
// an empty icon, so row numbers keep matching positions in the file list.
void FillThumbnails(QListWidget* list, const QStringList& files)
{
    list->clear();
    for (const QString& file : files) {
        QImageReader reader(file);
        reader.setAutoTransform(true);
        const QSize size = reader.size();
        // The target size must be set before read(), so that formats able to decode at a reduced
        // size need not build the full picture. A 4000 x 3000 picture is read as 61 x 46. When the
        // size is not known in advance, the picture is read whole and the icon is scaled when
        // drawn.
        if (size.isValid())
            reader.setScaledSize(size.scaled(kThumb, Qt::KeepAspectRatio));
        const QImage image = reader.read();
        auto* item = new QListWidgetItem(list);
        item->setIcon(QIcon(QPixmap::fromImage(image)));
        // With no caption in the list, the full path is kept in the item's data for whoever
        // handles the selection, and the tool tip shows the name without its last suffix:
        // "clouds.v2.png" gives "clouds.v2".
        item->setData(Qt::UserRole, file);
        item->setToolTip(QFileInfo(file).completeBaseName());
        item->setSizeHint(kThumb + QSize(8, 8));
    }
    list->scrollToTop();
}
