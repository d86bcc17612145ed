#include "window/AboutBox.h"

#include "ui_AboutBox.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

AboutBox::AboutBox(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::AboutBox>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(273, 158);

    QFont face(QStringLiteral("ＭＳ Ｐゴシック"));
    face.setPixelSize(12);
    setFont(face);
    QFont name = face;
    name.setPixelSize(19);
    name.setBold(true);
    ui->programName->setFont(name);

    const QIcon icon = windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : windowIcon();
    ui->ProgramIcon->setPixmap(icon.pixmap(34, 40));

    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

AboutBox::~AboutBox() = default;
