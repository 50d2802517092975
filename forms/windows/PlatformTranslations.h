#pragma once

class QLocale;
class QTranslator;

namespace forms {

// Installs Qt's own translations of its standard texts (the message box's Yes and No among
// them) for the locale, so that they read as the user's desktop words them. Returns the
// installed translator, owned by the application, or nullptr where Qt has none for the locale.
QTranslator* installPlatformTranslations(const QLocale& locale);

} // namespace forms
