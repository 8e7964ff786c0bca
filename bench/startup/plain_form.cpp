// A second floor for the start-up figure: the least a sign-in form costs in Qt, with none of the
// program. A window of the program's size with one headline in a font added from a file, two
// inputs and a button, under a small style sheet with a gradient background, ended on its first
// frame. What the program takes beyond this is its own (its libraries, settings, logo, icons and
// fade); what this takes beyond the bare window is Qt's for any such form.
#include "first_frame.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    application.installEventFilter(new QuitOnFirstFrame<QWidget>(&application));
    QFontDatabase::addApplicationFont(QStringLiteral(ZENTROVA_HEADLINE_FONT));
    application.setStyleSheet(QStringLiteral(
        "#form { background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 #E6F8F3, stop: 1 white); }"
        "QLineEdit { border: 1px solid #C7D0D9; border-radius: 8px; min-height: 38px; }"
        "QPushButton { background: #00B386; color: white; border-radius: 8px; min-height: 40px; }"));
    QWidget window;
    window.setObjectName(QStringLiteral("form"));
    window.setAttribute(Qt::WA_StyledBackground, true);
    window.resize(1024, 768);
    auto* layout = new QVBoxLayout(&window);
    auto* headline = new QLabel(QStringLiteral("Вход в систему"), &window);
    headline->setFont(QFont(QStringLiteral("Raleway"), 18));
    layout->addWidget(headline);
    layout->addWidget(new QLineEdit(&window));
    layout->addWidget(new QLineEdit(&window));
    layout->addWidget(new QPushButton(QStringLiteral("Войти"), &window));
    window.show();
    return QApplication::exec();
}
