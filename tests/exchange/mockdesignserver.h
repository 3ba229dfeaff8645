/*
 * Stands in for a design-program server in tests that set expectations on its calls; being a
 * QObject as well as the interface, one object can be passed on as either.
 */
#pragma once

#include "UserServiceInclude/cmthermaldesigninterfaces.h"

#include <QObject>

#include <gmock/gmock.h>

// A design-program server whose calls the test expects, in order where it matters.
class MockDesignServer : public QObject, public ICMCThermalDesign {
public:
    MOCK_METHOD(qint32, Status, (), (override));
    MOCK_METHOD(QVariant, ImportResults, (QString, ICMCThermalDesignLogging *), (override));
    // The second argument is a reference, so an action may also write to the caller's variable.
    MOCK_METHOD(void, ExportData, (QString, qint32 &, ICMCThermalDesignLogging *, QVariant),
                (override));
    MOCK_METHOD(void, SetResultsView, (QVariant), (override));
    MOCK_METHOD(qint32, ServerKind, (), (override));
    MOCK_METHOD(qint32, RequiresTemplateFile, (), (override));
    MOCK_METHOD(void, Shutdown, (), (override));
    MOCK_METHOD(void, SetDisplayName, (QVariant), (override));
};
