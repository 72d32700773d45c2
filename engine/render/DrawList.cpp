#include "engine/render/DrawList.h"

DrawList& DrawList::Current() {
    static DrawList list;
    return list;
}
