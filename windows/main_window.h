// SPDX-FileCopyrightText: 2026 The Kobrindale HTML Code Generator developers
// SPDX-License-Identifier: MIT
// The main window: one prefab's details in, its listing entry out.
#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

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

    QLabel* Label1;
    QPushButton* Command2;
    QLabel* Label2;
    QLineEdit* Text1;
    QLabel* Label16;
    QLineEdit* Text10;
    QLabel* Label3;
    QLineEdit* Text2;
    QLabel* Label14;
    QLineEdit* Text11;
    QLabel* Label13;
    QLineEdit* Text9;
    QLabel* Label17;
    QLineEdit* Text12;
    QLabel* Label4;
    QLineEdit* Text3;
    QLabel* Label10;
    QLabel* Label7;
    QLineEdit* Text5;
    QLabel* Label8;
    QLineEdit* Text6;
    QLabel* Label18;
    QLineEdit* Text13;
    QLabel* Label9;
    QLineEdit* Text7;
    QLabel* Label11;
    QLabel* Label19;
    QLineEdit* Text14;
    QLabel* Label5;
    QLineEdit* Text4;
    QLabel* Label6;
    QLabel* Label12;
    QLineEdit* Text8;
    QCheckBox* Check1;
    QPushButton* Command1;
    OutputBox* RichTextBox1;
    QLabel* Label20;

    // The About window outlives this one when it is still shown as this one closes.
    QPointer<frmAbout> m_about;
};

} // namespace kobrindale
