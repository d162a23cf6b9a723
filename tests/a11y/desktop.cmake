# The desktop editions heard by a blind player's screen reader (Orca, with
# speech-dispatcher and espeak-ng, on a private Xvfb desktop): the window
# speaking for itself, and plain lines and the full-screen page in
# gnome-terminal read by Orca, each for the four scripted games that
# together show every kind of page (tests/a11y/hear prints the table).
find_package(Python3 COMPONENTS Interpreter)
# A game not heard whole is played once more on a fresh desktop: Orca and
# speech-dispatcher on a loaded machine now and then drop an utterance; the
# log names each try.
set(hear ${CMAKE_CURRENT_LIST_DIR}/hear --tries 2 --bin $<TARGET_FILE_DIR:orvak9>)
add_test(NAME screen_reader_window COMMAND ${Python3_EXECUTABLE} ${hear} --edition window)
add_test(NAME screen_reader_window_setting
         COMMAND ${Python3_EXECUTABLE} ${hear} --edition window-setting --game reversed)
add_test(NAME screen_reader_plain_terminal COMMAND ${Python3_EXECUTABLE} ${hear} --edition plain-terminal)
set_tests_properties(screen_reader_window screen_reader_window_setting screen_reader_plain_terminal
  PROPERTIES LABELS "a11y;e2e" TIMEOUT 1800)
