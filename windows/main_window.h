// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The main window: one prefab's details in, its listing entry out.
#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace kobrindale {

class frmAbout;
class OutputBox;

class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

private:
    void Command1_Click();
    void Command2_Click();

    // The controls Generate Code reads and writes.
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text8;
    QLineEdit* Text9;
    QLineEdit* Text10;
    QLineEdit* Text11;
    QLineEdit* Text12;
    QLineEdit* Text13;
    QLineEdit* Text14;
    QCheckBox* Check1;
    OutputBox* RichTextBox1;

    // The About window outlives this one when it is still shown as this one closes.
    QPointer<frmAbout> m_about;
};

} // namespace kobrindale
