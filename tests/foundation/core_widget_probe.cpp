// Compiled with the core library's include path; the build must refuse it.
#include <QWidget>

int coreWidgetProbe()
{
    return sizeof(QWidget);
}
