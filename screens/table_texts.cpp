#include "screens/table_texts.h"

#include <QCoreApplication>

namespace {

// The tables' texts of words, as tables/ holds them, marked for
// translation. A text of a table missing here would reach the English
// program in Swedish: tst_translations checks that every one is here.
// clang-format off
constexpr const char* kTexts[] = {
    // the initial texts of the bottom-time lists
    QT_TRANSLATE_NOOP("TableTexts", "Beräknad dyktid på 12 meter"),
    QT_TRANSLATE_NOOP("TableTexts", "Beräknad dyktid på 15 meter"),
    QT_TRANSLATE_NOOP("TableTexts", "Beräknad dyktid på 18 meter"),
    QT_TRANSLATE_NOOP("TableTexts", "Beräknad dyktid på 21 meter"),
    QT_TRANSLATE_NOOP("TableTexts", "Beräknad dyktid på 24 meter"),
    QT_TRANSLATE_NOOP("TableTexts", "Beräknad dyktid på 27 meter"),
    QT_TRANSLATE_NOOP("TableTexts", "Beräknad dyktid på 30 meter"),
    QT_TRANSLATE_NOOP("TableTexts", "Beräknad dyktid på 33 meter"),
    QT_TRANSLATE_NOOP("TableTexts", "Beräknad dyktid på 36 meter"),
    QT_TRANSLATE_NOOP("TableTexts", "Beräknad dyktid på 39 meter"),
    // the depth limit notes; every blank and line break stands as in the table
    QT_TRANSLATE_NOOP("TableTexts",
        "130 minuter är maxtiden på djup \r\n"
        "12 meter. Om din totala dyktid överskrider maximal dyktid med upp till 20 min \r\n"
        "så måste du \r\n"
        "göra ett säkerhetsstopp på 5 meters \r\n"
        "djup i 5 minuter innan du fortsätter din \r\n"
        "uppstigning.\r\n"),
    QT_TRANSLATE_NOOP("TableTexts",
        "80 minuter är maxtiden på djup \r\n"
        "mellan 12 - 15 meter. Om din totala dyktid överskrider maximal dyktid med upp till 20 min \r\n"
        "så måste du \r\n"
        "göra ett säkerhetsstopp på 5 meters \r\n"
        "djup i 5 minuter innan du fortsätter din uppstigning.\r\n"),
    QT_TRANSLATE_NOOP("TableTexts",
        "55 minuter är maxtiden på djup \r\n"
        "mellan 15 - 18 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min \r\n"
        "så måste du \r\n"
        "göra ett säkerhetsstopp på 5 meters \r\n"
        "djup i 5 minuter. Om du överskrider \r\n"
        "maximal dyktid med mellan 5 - 25 \r\n"
        "min måste ditt säkerhetsstopp vara \r\n"
        "minst 7 min innan du fortsätter din \r\n"
        "uppstigning.\r\n"),
    QT_TRANSLATE_NOOP("TableTexts",
        "45 minuter är maxtiden på djup \r\n"
        "mellan 18 - 21 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min \r\n"
        "så måste du \r\n"
        "göra ett säkerhetsstopp på 5 meters \r\n"
        "djup i 5 minuter. Om du överskrider \r\n"
        "maximal dyktid med mellan 5 - 15 \r\n"
        "min måste ditt säkerhetsstopp vara \r\n"
        "minst 8 min innan du fortsätter din \r\n"
        "uppstigning.  Om du överskrider \r\n"
        "maximal dyktid med mellan 15 - 25 \r\n"
        "min måste ditt säkerhetsstopp vara \r\n"
        "minst 14 min innan du fortsätter din \r\n"
        "uppstigning.\r\n"),
    QT_TRANSLATE_NOOP("TableTexts",
        "35 minuter är maxtiden på djup \r\n"
        "mellan 21 - 24 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min \r\n"
        "så måste du \r\n"
        "göra ett säkerhetsstopp på 5 meters \r\n"
        "djup i 5 minuter. Om du överskrider \r\n"
        "maximal dyktid med mellan 5 - 15 \r\n"
        "min måste ditt säkerhetsstopp vara \r\n"
        "minst 10 min innan du fortsätter din \r\n"
        "uppstigning.  Om du överskrider \r\n"
        "maximal dyktid med mellan 15 - 25 \r\n"
        "min måste ditt säkerhetsstopp vara \r\n"
        "minst 17 min innan du fortsätter din \r\n"
        "uppstigning.\r\n"),
    QT_TRANSLATE_NOOP("TableTexts",
        "25 minuter är maxtiden på djup \r\n"
        "mellan 24 - 27 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min \r\n"
        "så måste du \r\n"
        "göra ett säkerhetsstopp på 5 meters \r\n"
        "djup i 5 minuter. Om du överskrider \r\n"
        "maximal dyktid med mellan 5 - 15 \r\n"
        "min måste ditt säkerhetsstopp vara \r\n"
        "minst 7 min innan du fortsätter din \r\n"
        "uppstigning.  Om du överskrider \r\n"
        "maximal dyktid med mellan 15 - 25 \r\n"
        "min måste ditt säkerhetsstopp vara \r\n"
        "minst 18 min innan du fortsätter din \r\n"
        "uppstigning.\r\n"),
    QT_TRANSLATE_NOOP("TableTexts",
        "22 minuter är maxtiden på djup \r\n"
        "mellan 27 - 30 meter. Om din totala dyktid överskrider maximal dyktid med upp till 3 min \r\n"
        "så måste du \r\n"
        "göra ett säkerhetsstopp på 5 meters \r\n"
        "djup i 5 minuter. Om du överskrider \r\n"
        "maximal dyktid med mellan 3 - 18 \r\n"
        "min måste ditt säkerhetsstopp vara \r\n"
        "minst 15 min innan du fortsätter din \r\n"
        "uppstigning. \r\n"),
    QT_TRANSLATE_NOOP("TableTexts",
        "15 minuter är maxtiden på djup \r\n"
        "mellan 30-33 meter. Om din totala \r\n"
        "dyktid överskrider maximal dyktid \r\n"
        "med upp till 5 min \r\n"
        "så måste du \r\n"
        "göra ett säkerhetsstopp på 5 meters \r\n"
        "djup i 5 minuter. Om du överskrider \r\n"
        "maximal dyktid med mellan  5 - 15 \r\n"
        "min måste ditt säkerhetsstopp vara \r\n"
        "minst 7 min innan du fortsätter din \r\n"
        "uppstigning.\r\n"),
    QT_TRANSLATE_NOOP("TableTexts",
        "12 minuter är maxtiden på djup \r\n"
        "mellan 33 - 36 meter. Om din totala dyktid överskrider maximal dyktid med upp till 3 min \r\n"
        "så måste du \r\n"
        "göra ett säkerhetsstopp på 5 meters \r\n"
        "djup i 5 minuter. Om du överskrider \r\n"
        "maximal dyktid med mellan 3 - 13 \r\n"
        "min måste ditt säkerhetsstopp vara \r\n"
        "minst 6 min innan du fortsätter din \r\n"
        "uppstigning.  Om du överskrider \r\n"
        "maximal dyktid med mellan 13 - 18 \r\n"
        "min måste ditt säkerhetsstopp vara \r\n"
        "minst 14 min innan du fortsätter din \r\n"
        "uppstigning.\r\n"),
    QT_TRANSLATE_NOOP("TableTexts",
        "8 minuter är maxtiden på djup \r\n"
        "mellan 36 - 39 meter. Om din totala \r\n"
        "dyktid överskrider maximal dyktid \r\n"
        "med upp till 2 min \r\n"
        "så måste du \r\n"
        "göra ett säkerhetsstopp på 5 meters \r\n"
        "djup i 5 minuter. Om du överskrider \r\n"
        "maximal dyktid med mellan 2 - 17 \r\n"
        "min måste ditt säkerhetsstopp vara \r\n"
        "minst 10 min innan du fortsätter din \r\n"
        "uppstigning. \r\n"),
    // the AMDT advice where the residual nitrogen leaves no time
    QT_TRANSLATE_NOOP("TableTexts", "0 min (dyk grundare)"),
    QT_TRANSLATE_NOOP("TableTexts", "0 min   (dyk grundare eller vänta längre innan du dyker igen)"),
    QT_TRANSLATE_NOOP("TableTexts", "0 min   (Vänta minst 32 min innan du dyker igen)"),
    QT_TRANSLATE_NOOP("TableTexts", "0 min   (Vänta minst 50 min innan du dyker igen)"),
    QT_TRANSLATE_NOOP("TableTexts", "0 min   (Vänta minst 1:05 tim innan du dyker igen)"),
};
// clang-format on

} // namespace

QString tableText(std::string_view text)
{
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    return QCoreApplication::translate("TableTexts", bytes.constData());
}

std::span<const char* const> markedTableTexts()
{
    return kTexts;
}
