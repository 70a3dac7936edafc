#include "app/keep_focus_in_view.h"

#include <QApplication>
#include <QScrollArea>

namespace zenmark {
namespace {

class FocusInView : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Whatever moved the focus (Tab, a click, a screen reader's grab-focus, a page's own
        // call), the control that has it must be where the user can see it.
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // The innermost scroll area first, so that an outer one sees the final position.
        for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(p);
            if (area && area->widget() && area->widget()->isAncestorOf(widget))
                area->ensureWidgetVisible(widget, 8, 8);
        }
        return false;
    }
};

}  // namespace

void keepFocusInView() {
    static FocusInView* filter = nullptr;
    if (filter || !qApp) return;
    filter = new FocusInView(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace zenmark
