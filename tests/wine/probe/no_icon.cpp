// SPDX-License-Identifier: MIT
// A program without icon resources, for the lookup to ask for an icon that is not there.
int main()
{
    return 0;
}
