/*
 * A room narrower than the mark gives Nothing before width is compared.
 */
#include "platform/TextRoom.h"

TextInRoom FitInRoom(int width, int room, int markWidth) {
    if (room < markWidth) return TextInRoom::Nothing;
    return width <= room ? TextInRoom::Whole : TextInRoom::Marked;
}
