#pragma once

#include <QCoreApplication>
#include <QString>

// The sentence a person reads when the room does not show the share asked for: that nothing is
// shown, and the room's reason in the room's own words where it has none of ours. GUI thread (the
// installed translators).
class ShareRefusalText {
    Q_DECLARE_TR_FUNCTIONS(ShareRefusalText)
public:
    // Whether a not-on-display code of the content stream is by itself the room refusing the share:
    // 0 (the share ended), 1000 (the room's general "not shown", also sent when a shown share ends)
    // and 10001 (the client's own data connection failed) are not; the client core tells those as
    // refusals only for a share that was never shown (IClientCore::shareRefused).
    static bool isRefusal(int code);
    // The sentence for a share the room never showed, with its code (1000 and 10001 included;
    // `room` names the room for 10001); empty for 0.
    static QString text(int code, const QString& room = QString());
};
