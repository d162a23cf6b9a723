/* The yardstick for orvak9-tty's key-to-echo latency: a program that puts
 * its terminal in raw mode and writes back each byte as it is read, with
 * nothing in between. Ends at Ctrl+C or the end of input. */
#include <termios.h>
#include <unistd.h>

int main(void) {
  struct termios saved;
  struct termios raw;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    return 1;
  }
  raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  for (;;) {
    char byte;
    if (read(STDIN_FILENO, &byte, 1) != 1 || byte == 3) {
      break;
    }
    if (write(STDOUT_FILENO, &byte, 1) != 1) {
      break;
    }
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
