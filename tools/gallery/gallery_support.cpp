/*
 * Holds the gallery's process-wide state in function-local statics: the output folder, the running
 * section's name, the render hook and the write switch. It also holds the steps that use this
 * state. save brings a widget to its full height, shows it, waits, passes it to the hook and
 * writes the PNG. runSections sorts the registry, records each section's name for currentSection
 * and calls each section in turn.
 */
#include "gallery_support.h"

#include "config/theme/theme.h"

#include <QDebug>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cstring>

namespace zenmark::gallery {

namespace {
QString& outputFolder() {
    static QString folder;
    return folder;
}
QString& sectionName() {
    static QString name;
    return name;
}
RenderHook& renderHook() {
    static RenderHook hook;
    return hook;
}
bool& writePictures() {
    // Writing is on unless setWritePictures(false) is called, which leaves only the hook to see
    // each widget.
    static bool write = true;
    return write;
}
}  // namespace

Sheet::Sheet() {
    setFixedWidth(AppTheme::windowWidth);
    setPalette(AppTheme::darkThemeMode(AppTheme::windowWidth).palette);
    setAutoFillBackground(true);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(10, 10, 10, 10);
    layout_->setSpacing(8);
}

void Sheet::caption(const QString& text) {
    auto* label = new QLabel(text);
    label->setFont(AppTheme::darkThemeMode(AppTheme::windowWidth).text.body10.font());
    label->setStyleSheet("color: #808080");
    layout_->addWidget(label);
}

void Sheet::add(QWidget* widget, Qt::Alignment alignment) {
    layout_->addWidget(widget, 0, alignment);
}

QHBoxLayout* Sheet::row() {
    auto* row = new QHBoxLayout;
    layout_->addLayout(row);
    return row;
}

QString outputDir() {
    return outputFolder();
}
void setOutputDir(const QString& dir) {
    outputFolder() = dir;
}

void save(QWidget* widget, const QString& name) {
    widget->adjustSize();
    // adjustSize() keeps a window within the screen, which at a scale of 2 (a screen half as
    // tall) cuts the taller sheets short.
    const int wanted = widget->hasHeightForWidth() ? widget->heightForWidth(widget->width())
                                                   : widget->sizeHint().height();
    // The widget grows only where its maximum height allows, so a widget with a smaller fixed
    // height keeps it.
    if (widget->height() < wanted && widget->maximumHeight() >= wanted)
        widget->resize(widget->width(), wanted);
    widget->show();
    QTest::qWait(60);  // lets animations draw their first frames and images fail or load
    if (renderHook()) renderHook()(widget, name);
    if (!writePictures()) return;
    const QString path = outputDir() + "/" + name + ".png";
    widget->grab().save(path);
    qInfo().noquote() << "wrote" << path;
}

void pageSized(QWidget* widget, const QString& name) {
    // Once the size is fixed, adjustSize in save leaves the page at the window's size.
    widget->setFixedSize(AppTheme::windowWidth, AppTheme::windowHeight);
    widget->setPalette(AppTheme::darkThemeMode(AppTheme::windowWidth).palette);
    widget->setAutoFillBackground(true);
    save(widget, name);
}

std::vector<DropdownEntry> entries(const QStringList& values) {
    std::vector<DropdownEntry> result;
    // Each string serves as both fields of its entry.
    for (const QString& v : values) result.push_back({v, v});
    return result;
}

// SectionRegistration objects in other files push here during static initialization. A
// function-local static is built on its first call, whatever order those files are initialized in.
std::vector<Section>& sections() {
    static std::vector<Section> all;
    return all;
}

void runSections(const char* only) {
    auto& all = sections();
    // strcmp compares bytes, so capitals sort before small letters: "rankingFailedList" comes
    // before "rankings".
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a.name, b.name) < 0; });
    for (const auto& section : all) {
        // The test is a plain, case-sensitive substring match: "ranking" selects rankingFindMe as
        // well as rankings.
        if (only && !std::strstr(section.name, only)) continue;
        sectionName() = QString::fromLatin1(section.name);
        section.render();
    }
    // Cleared after the run, so currentSection is empty outside a section.
    sectionName().clear();
}

QString currentSection() {
    return sectionName();
}

void setRenderHook(RenderHook hook) {
    renderHook() = std::move(hook);
}

void setWritePictures(bool write) {
    writePictures() = write;
}

}  // namespace zenmark::gallery
