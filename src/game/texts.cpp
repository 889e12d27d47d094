#include "game/texts.h"

#include <QCoreApplication>

namespace torvane::texts {

QString Tr(const char* source) {
  return QCoreApplication::translate(kContext, source);
}

}  // namespace torvane::texts
