#include "tester/TesterPrompts.h"

#include <QFileDialog>
#include <QMessageBox>

QString QtTesterPrompts::selectFile()
{
    return QFileDialog::getOpenFileName(nullptr, QStringLiteral("Select a file"), QString(), QString());
}

void QtTesterPrompts::showFileMissing()
{
    QMessageBox::warning(nullptr, QStringLiteral("Performance Test"), QStringLiteral("The selected file does not exist."),
                         QMessageBox::Ok);
}
