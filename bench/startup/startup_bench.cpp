// The program started as main.cpp starts it, ended when the sign-in card has drawn its first frame.
#include "first_frame.h"

#include "binding/program.h"
#include "features/authentication/ui/login_card.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    return runProgram(argc, argv, [](QApplication& application) {
        application.installEventFilter(new QuitOnFirstFrame<LoginCard>(&application));
    });
}
