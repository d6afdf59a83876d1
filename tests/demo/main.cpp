/*
 * Runs the VGA demonstration as a program on the platform's PC.
 */
#include "platform/program.h"
#include "tests/demo/vga_demo.h"

int main(int argc, char** argv) {
    return platform::run_program(argc, argv, demo::run_vga_demo);
}
