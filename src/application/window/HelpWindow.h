#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QTextBrowser;

// The help window of ヘルプ → 使い方: the program's own HTML pages, a
// contents list on the left and the page on the right.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // The pages by name, in the order of the contents list.
    static QStringList pages();
    // The page of a frame's tab ("opening" or "timber", "TabSheet1" ...);
    // the contents page where none fits.
    static QString pageFor(const QString &frame, const QString &tab);

    // Shows the window with page (a name of pages(); empty: the contents).
    void showPage(const QString &page);
    QString currentPage() const;
    QTextBrowser *browser() const { return m_browser; }

private:
    void selectInContents(const QString &page);

    QListWidget *m_list = nullptr;
    QTextBrowser *m_browser = nullptr;
    bool m_syncing = false;
};
