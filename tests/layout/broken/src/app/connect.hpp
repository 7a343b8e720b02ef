// A program header, for the layer rule's own test.
#pragma once
