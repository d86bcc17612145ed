#pragma once

#include <QLocale>

class QTranslator;

// Qt's own texts (file dialog labels, standard buttons) come from Qt's
// Japanese translation "qtbase_ja".
namespace QtJapanese {

// Installs the translation for the whole program when locale's language is
// Japanese; true when it is installed afterwards.
bool installForLocale(const QLocale &locale = QLocale::system());
// Whether the translation is installed for the whole program.
bool installed();

// Makes Qt's texts Japanese while it lives, whatever the system language,
// for one of the program's own dialogs.
class Scope
{
public:
    Scope();
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    QTranslator *m_translator = nullptr;
};

} // namespace QtJapanese
