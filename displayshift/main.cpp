/*
 * Entry point of the mover tool; its exit code is the mover's result.
 */
#include "WindowMover.h"

int main(int argc, char** argv)
{
    return DisplayShift::moveWindowsToCursorMonitor(argc, argv);
}
