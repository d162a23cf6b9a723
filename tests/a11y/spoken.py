"""Whether what a screen reader said is the game a blind player needs.

The game's printed lines come in batches, one per read (what it printed
between two waits for a key), from the plain-lines edition, whose output
is the same printed log the other editions speak. A heard run is the list
of utterances with, for each read, the moment the player began to answer
it. check() matches them up:

- every printed line and every picture's words is spoken at least once,
  in the order printed, after the previous answer and before the player
  answers this read;
- each typed letter speaks no more than its own echo;
- the game reached the same ending.
"""

import re
from dataclasses import dataclass, field

PICTURE_LINE = re.compile(r"^\[PICTURE: (.*)\]$")


def words(text):
    """Text as it is compared: upper case, runs of blanks one space, and
    the punctuation a voice does not say as a word left out."""
    text = text.upper().replace("\u2019", "'")
    text = re.sub(r"[^A-Z0-9?!.,:;'\"()\-/+=&%$#@*]+", " ", text)
    return " ".join(text.split())


@dataclass
class Item:
    kind: str  # "line" or "picture"
    text: str  # as compared: words()


def batch_items(lines):
    """The lines the game printed for one read, as items to be heard:
    blank lines (nothing to say) left out, a picture line its words."""
    items = []
    for line in lines:
        picture = PICTURE_LINE.match(line.strip())
        if picture:
            items.append(Item("picture", words(picture.group(1))))
        elif words(line):
            items.append(Item("line", words(line)))
    return items


@dataclass
class Heard:
    # What was said, in order: (time, text).
    utterances: list
    # For each read, the time the player started to answer it (the first
    # key of the answer); the last batch, after the last answer, runs to
    # the end.
    answered_at: list
    # For each answer: the letters typed and the utterances' times while
    # they were typed ((start, end) of the typing).
    typing: list = field(default_factory=list)


@dataclass
class Result:
    lines_printed: int = 0
    lines_spoken: int = 0
    pictures_printed: int = 0
    pictures_spoken: int = 0
    out_of_order: int = 0
    letters_typed: int = 0
    echo_characters: int = 0
    same_ending: bool = False
    missing: list = field(default_factory=list)

    @property
    def characters_per_letter(self):
        return self.echo_characters / self.letters_typed if self.letters_typed else 0.0

    @property
    def passed(self):
        return (self.lines_spoken == self.lines_printed
                and self.pictures_spoken == self.pictures_printed
                and self.out_of_order == 0
                and self.characters_per_letter <= 1.0
                and self.same_ending)


def _find(stream, text, start):
    """Where `text` stands in `stream` at or after `start`, on word
    boundaries; -1 if not there."""
    at = start
    while True:
        at = stream.find(text, at)
        if at < 0:
            return -1
        before = at == 0 or stream[at - 1] == " "
        end = at + len(text)
        after = end == len(stream) or stream[end] == " "
        if before and after:
            return at
        at += 1


def check(batches, heard, same_ending):
    """batches: for each read (and the end), the printed lines."""
    result = Result(same_ending=same_ending)
    bounds = list(heard.answered_at) + [float("inf")]
    begin = float("-inf")
    for index, lines in enumerate(batches):
        end = bounds[index] if index < len(bounds) else float("inf")
        said = [text for when, text in heard.utterances if begin <= when < end]
        begin = end
        # The typed letters' echoes are no line of the game.
        stream = " ".join(words(text) for text in said)
        position = 0
        for item in batch_items(lines):
            if item.kind == "line":
                result.lines_printed += 1
            else:
                result.pictures_printed += 1
            at = _find(stream, item.text, position)
            if at >= 0:
                position = at + len(item.text)
            elif _find(stream, item.text, 0) >= 0:
                # Said, but before what was printed ahead of it.
                result.out_of_order += 1
            else:
                result.missing.append("read %d: %s" % (index, item.text))
                continue
            if item.kind == "line":
                result.lines_spoken += 1
            else:
                result.pictures_spoken += 1
    for letters, start, stop in heard.typing:
        typed = [c for c in letters if not c.isspace()]
        result.letters_typed += len(typed)
        echoed = [text for when, text in heard.utterances if start <= when < stop]
        result.echo_characters += sum(len(words(text).replace(" ", "")) for text in echoed)
    return result


TABLE_HEADER = ("| edition | game | lines printed | lines spoken | pictures spoken "
                "| out of order | characters per typed letter | ending |\n"
                "|---|---|---|---|---|---|---|---|")


def table_row(edition, game, result):
    return "| %s | %s | %d | %d | %d of %d | %d | %.2f | %s |" % (
        edition, game, result.lines_printed, result.lines_spoken,
        result.pictures_spoken, result.pictures_printed, result.out_of_order,
        result.characters_per_letter, "same" if result.same_ending else "DIFFERENT")
