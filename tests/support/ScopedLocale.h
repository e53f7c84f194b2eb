#pragma once

#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <string>

// Turkish folds letter case unlike English: "I" is the capital of the dotless "ı".
inline constexpr const char* kTurkishLocale = "tr_TR.UTF-8";
// The locales a behaviour that must not depend on one is tested under.
inline constexpr const char* kTestedLocales[] = {"C", kTurkishLocale};

// Runs the program under another locale for a while, as a player's environment sets it: the
// C library's (QApplication takes the environment's at start) and Qt's default. A locale the
// system lacks fails the test: scripts/install-deps.sh generates those the tests use.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name)
        : oldC_(std::setlocale(LC_ALL, nullptr)), oldQt_(QLocale()) {
        if (std::setlocale(LC_ALL, name) == nullptr)
            ADD_FAILURE() << "No locale " << name << ": scripts/install-deps.sh generates it";
        QLocale::setDefault(QLocale(QString::fromLatin1(name).section('.', 0, 0)));
    }
    ~ScopedLocale() {
        std::setlocale(LC_ALL, oldC_.c_str());
        QLocale::setDefault(oldQt_);
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::string oldC_;
    QLocale oldQt_;
};
