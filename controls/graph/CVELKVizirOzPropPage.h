#pragma once

#include <QWidget>

// The control's property page: it moves no property, and shows only its caption.
class CVELKVizirOzPropPage : public QWidget {
    Q_OBJECT

public:
    // The caption in the language given (the base 100 or 10100).
    explicit CVELKVizirOzPropPage(QWidget* parent = nullptr, short language = 100);
};
