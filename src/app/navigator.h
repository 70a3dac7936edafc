#pragma once

#include <QStackedWidget>

#include <functional>
#include <map>
#include <vector>

namespace zenmark {

class Page;

// The app frame's page stack. Pages are owned by the navigator; a page that leaves the
// stack is deleted once control returns to the event loop, so callbacks guarded by a
// QPointer to it simply stop.
class Navigator : public QStackedWidget {
    Q_OBJECT
  public:
    using PageFactory = std::function<Page*()>;

    explicit Navigator(QWidget* parent = nullptr);

    void push(Page* page);
    void pop();
    // The new page takes the place of the current one.
    void replace(Page* page);
    // The new page becomes the only page.
    void pushAndRemoveAll(Page* page);

    void addRoute(const QString& name, PageFactory factory);
    bool hasRoute(const QString& name) const;
    // Each returns false (and changes nothing) for a name that is no route.
    bool pushNamed(const QString& name);
    bool replaceNamed(const QString& name);
    bool pushNamedAndRemoveAll(const QString& name);

    Page* currentPage() const;
    int depth() const { return static_cast<int>(stack_.size()); }

    // The navigator of the window that holds `widget`.
    static Navigator* of(const QWidget* widget);

  signals:
    void currentPageChanged(zenmark::Page* page);

  private:
    Page* build(const QString& name) const;
    void removePage(Page* page);
    void showTop();

    std::vector<Page*> stack_;
    std::map<QString, PageFactory> routes_;
};

}  // namespace zenmark
