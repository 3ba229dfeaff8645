#pragma once

class ITransferHost;
struct AppContext;

// The last step of every export and import that got through: with Log Enabled checked,
// whether warnings or errors were logged since the log was last opened, in the status
// bar, the log and a question box that offers the log in the viewer. No trap of its own.
void ReportOperationStatus(AppContext &context, ITransferHost &host);
