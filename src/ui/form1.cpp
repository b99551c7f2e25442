// Form1's construction and its plain menu commands.
#include "ui/form1.h"

#include "lifelines/poll_window.h"
#include "platform/prompts.h"
#include "platform/settings_store.h"
#include "scores/high_window.h"
#include "ui/about_window.h"
#include "ui/help_window.h"

#include <QIcon>
#include <QMenuBar>

Form1::Form1(Platform platform, QWidget* parent)
    : QMainWindow(parent), Module2(*platform.settings, *platform.clock),
      platform_(std::move(platform)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("\"Krel - Vuoi essere gransorteo?\" 4.1"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    buildElements();
    buildMenus();
    buildTimers();
    adjustSize();
    setMinimumSize(size());
}

Form1::~Form1() {
    quitting_ = true;
    delete poll_;
    delete splash_;
    delete help_;
}

Form2* Form1::pollWindow() const {
    return poll_;
}
High* Form1::highWindow() const {
    return high_;
}
frmSplash* Form1::aboutWindow() const {
    return splash_;
}
Form3* Form1::helpWindow() const {
    return help_;
}

void Form1::saveSettings() {
    SettingsStore& s = *platform_.settings;
    const QString section = QStringLiteral("Krel");
    s.write(section, QStringLiteral("Ultima_lista_aperta"), lastList);
    s.write(section, QStringLiteral("Valuta"), currency);
    s.write(section, QStringLiteral("Sound"), soundSetting);
    s.write(section, QStringLiteral("Skin"), studioMovie);
}

void Form1::showCurrency() {
    const bool inEuro = currency == QLatin1String("euro");
    euroo->setChecked(inEuro);
    liree->setChecked(!inEuro);
    euro->setVisible(inEuro);
    lire->setVisible(!inEuro);
}

void Form1::lireeClick() {
    currency = QStringLiteral("lire");
    lire->show();
    euroo->setChecked(false);
    liree->setChecked(true);
    euro->hide();
    saveSettings();
}

void Form1::eurooClick() {
    currency = QStringLiteral("euro");
    lire->hide();
    euro->show();
    euroo->setChecked(true);
    liree->setChecked(false);
    saveSettings();
}

void Form1::exitClick() {
    // Every setting was flushed when it was written; nothing is left to save.
    quitting_ = true;
    hide();
    if (platform_.quit)
        platform_.quit();
}

void Form1::helpClick() {
    if (!help_)
        help_ = new Form3();
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void Form1::ssClick() {
    if (!splash_)
        splash_ = new frmSplash([this] {
            platform_.prompts->message(QString::fromUtf8(licenceText),
                                       QStringLiteral("Licenza d'uso"), Prompts::Buttons::Ok,
                                       Prompts::Icon::Information);
        });
    splash_->show();
    splash_->raise();
    splash_->activateWindow();
}
