#pragma once

#include "repository/models/catalog/filial.h"

#include <QList>
#include <QWidget>

#include <functional>

class QListWidget;
class TextInput;

// The branch picker, shown in a bottom sheet: a search input and the session's branches whose
// name in the interface language holds the text (any case), in alternating shades; a tap closes
// the sheet with the branch.
class FilialScreen : public QWidget {
    Q_OBJECT
public:
    explicit FilialScreen(QWidget* parent = nullptr);

    // Opens the sheet over the window of parent; picked gets the tapped branch, nothing runs when
    // the sheet closes otherwise or context is gone.
    static void open(QWidget* parent, QObject* context, std::function<void(const Filial&)> picked);

    TextInput* searchInput() const { return search_; }
    QListWidget* list() const { return list_; }
    const QList<Filial>& shown() const { return shown_; }
    void tap(int row);

signals:
    void tapped(const Filial& filial);

private:
    void filter(const QString& text);

    TextInput* search_;
    QListWidget* list_;
    QList<Filial> shown_;
};

// The branch's name in the interface language.
QString filialName(const Filial& filial);
