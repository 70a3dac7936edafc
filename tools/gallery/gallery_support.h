// Shared by every gallery file: a phone-sized sheet to stack widgets on, the PNG writer and
// the registry of sections. A file adds its pictures with
//     ZENMARK_GALLERY_SECTION(rankings) { ... save(&page, "student_ranking"); }
// and the gallery's main runs every registered section in name order.
#pragma once

#include "widgets/custom_dropdown_button.h"

#include <QHBoxLayout>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <vector>

namespace zenmark::gallery {

// A phone-sized dark frame that stacks components under small captions.
class Sheet : public QWidget {
  public:
    Sheet();
    void caption(const QString& text);
    void add(QWidget* widget, Qt::Alignment alignment = {});
    QHBoxLayout* row();

  private:
    QVBoxLayout* layout_;
};

// The folder the PNG files go to.
QString outputDir();
void setOutputDir(const QString& dir);

// Shows the widget, lets its first frames draw, hands it to the render hook and writes
// <name>.png (unless writing is off).
void save(QWidget* widget, const QString& name);
// The same for a page: fixed to the window's size on the theme's background first.
void pageSized(QWidget* widget, const QString& name);

std::vector<DropdownEntry> entries(const QStringList& values);

struct Section {
    const char* name;
    std::function<void()> render;
};
std::vector<Section>& sections();

// Runs the registered sections in name order; with `only`, those whose name contains it.
void runSections(const char* only = nullptr);
// The section being rendered, for messages.
QString currentSection();

// Called with every widget the gallery saves, shown and drawn, before its picture is
// written: the audit checks each rendered state through it.
using RenderHook = std::function<void(QWidget* widget, const QString& name)>;
void setRenderHook(RenderHook hook);
void setWritePictures(bool write);

struct SectionRegistration {
    SectionRegistration(const char* name, std::function<void()> render) {
        sections().push_back({name, std::move(render)});
    }
};

}  // namespace zenmark::gallery

#define ZENMARK_GALLERY_SECTION(name)                                                \
    static void gallerySection_##name();                                             \
    static const ::zenmark::gallery::SectionRegistration galleryRegistration_##name( \
        #name, gallerySection_##name);                                               \
    static void gallerySection_##name()
