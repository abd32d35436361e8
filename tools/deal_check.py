#!/usr/bin/env python3
"""Prints the 52 cards of a Quillmoor deal number in dealing order (the first leaves the stock
first), worked out here independently of the app, so anyone can check a deal was not arranged.

    python3 tools/deal_check.py 123456

Cards are named suit letter, hyphen, value: L hearts, K spades, C diamonds, F clubs; 1 is the
ace, 11 to 13 the jack, queen and king. See "Deal numbers" in README.md for the mapping."""

import sys

MASK = (1 << 64) - 1


class MersenneTwister64:
    """The standard 64-bit Mersenne Twister (std::mt19937_64), from its published definition."""

    def __init__(self, seed):
        self.state = [seed & MASK]
        for i in range(1, 312):
            prev = self.state[-1]
            self.state.append((6364136223846793005 * (prev ^ (prev >> 62)) + i) & MASK)
        self.index = 312

    def _twist(self):
        upper, lower = 0xFFFFFFFF80000000, 0x7FFFFFFF
        for i in range(312):
            x = (self.state[i] & upper) | (self.state[(i + 1) % 312] & lower)
            xa = x >> 1
            if x & 1:
                xa ^= 0xB5026F5AA96619E9
            self.state[i] = self.state[(i + 156) % 312] ^ xa
        self.index = 0

    def next(self):
        if self.index >= 312:
            self._twist()
        x = self.state[self.index]
        self.index += 1
        x ^= (x >> 29) & 0x5555555555555555
        x ^= (x << 17) & 0x71D67FFFEDA60000
        x ^= (x << 37) & 0xFFF7EEE000000000
        x ^= x >> 43
        return x & MASK


def dealing_order(deal):
    names = [f"{suit}-{value}" for suit in "LKCF" for value in range(1, 14)]
    source = MersenneTwister64(deal)
    for i in range(51, 0, -1):
        u = (source.next() >> 11) * 2.0 ** -53
        j = min(int(u * (i + 1)), i)
        names[i], names[j] = names[j], names[i]
    return names


def main():
    if len(sys.argv) != 2 or not sys.argv[1].isdigit() or not 1 <= int(sys.argv[1]) <= 999999999:
        sys.exit("usage: deal_check.py NUMBER   (1 to 999999999)")
    print("\n".join(dealing_order(int(sys.argv[1]))))


if __name__ == "__main__":
    main()
