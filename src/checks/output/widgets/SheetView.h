#pragma once

#include "output/SheetPages.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QToolButton;
class PaperWidget;

// 表示 → 計算書: the last sheet as the pages will carry it, at paper size
// with zoom and fit-to-window, and beside it the sheet's rows as text to
// select and copy. The main window hands it every new sheet while it is open.
class SheetView : public QWidget
{
    Q_OBJECT
public:
    explicit SheetView(QWidget *parent = nullptr);
    ~SheetView() override;

    // The sheet to show (nullptr: none yet) and the title block it goes with.
    void showSheet(const SentSheet *sheet, const TitleBlock &title);
    quint64 shownSerial() const { return m_serial; }
    QString rowsText() const;
    // Screen pixels per millimetre of paper at the current zoom.
    double zoom() const;
    void setZoom(double factor); // 1.0 = paper size
    void fitToWindow();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void zoomBy(int steps);
    void applyZoomText();

    PaperWidget *m_paper;
    QScrollArea *m_scroll;
    QPlainTextEdit *m_rows;
    QComboBox *m_zoom;
    QToolButton *m_fit;
    QLabel *m_caption;
    quint64 m_serial = 0;
    double m_factor = 1.0;
    bool m_fitting = true;
};
