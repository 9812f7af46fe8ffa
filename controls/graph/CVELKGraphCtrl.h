#pragma once

#include "CVELKVizirOzCtrl.h"

// The classic graph control: the extended control's engine under the classic
// member names, without values table, language or property page. It stores
// the six settings of both families; Printdate is never stored.
class CVELKGraphCtrl : public CVELKVizirOzCtrl {
    Q_OBJECT
    Q_PROPERTY(bool FastMode READ fastMode WRITE setFastMode)
    Q_PROPERTY(bool ServeTips READ serveTips WRITE setServeTips)
    Q_PROPERTY(int ServeTipsDelay READ serveTipsDelay WRITE setServeTipsDelay)
    Q_PROPERTY(bool HRasterVisible READ hRasterVisible WRITE setHRasterVisible)
    Q_PROPERTY(bool VRasterVisible READ vRasterVisible WRITE setVRasterVisible)
    Q_PROPERTY(bool AutoUpdate READ autoUpdate WRITE setAutoUpdate)
    Q_PROPERTY(QString Printdate READ printDate WRITE setPrintDate)

public:
    explicit CVELKGraphCtrl(QWidget* parent = nullptr);

    // Received as a Boolean, whatever the type library declares.
    Q_INVOKABLE void PrintDiagram(bool bColor);

    // The control offers no property page: the verb opens nothing.
    platform::HResult DoVerb(int32_t verb) override;
    void DoPropExchange(platform::PropertyExchange& px) override;
};
