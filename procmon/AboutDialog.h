/*
 * Declares the About dialog, whose whole content is built by its constructor.
 */
#pragma once

#include <QDialog>

class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
};
