/*
 * Hands out the two version numbers and joins them as text, padding the revision with zeros before
 * cutting it to two digits.
 */
#include "ProgramVersion.h"

namespace resources {

int32_t ProgramMajor() {
    return MORVALE_VERSION_MAJOR;
}

int32_t ProgramRevision() {
    return MORVALE_VERSION_REVISION;
}

QString VersionPart(int32_t major, int32_t revision) {
    return QString::number(major) + u'.' + (QStringLiteral("00") + QString::number(revision)).right(2);
}

} // namespace resources
