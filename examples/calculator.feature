# A small feature showing most of the language.
@arithmetic
Feature: Calculator
  A pocket calculator adds and divides.

  Background:
    Given a fresh calculator

  Scenario: Adding two numbers
    When I enter 2 and 3
    Then the display shows 5

  Scenario Outline: Dividing
    When I divide <a> by <b>
    Then the display shows "<result>"

    @integers
    Examples: whole numbers
      | a  | b | result |
      | 10 | 2 | 5      |
      | 9  | 3 | 3      |

  Rule: Errors are reported
    Scenario: Division by zero
      When I divide 1 by 0
      Then the display shows:
        """text
        Error: division by zero
        """
      And the history holds:
        | operation | outcome |
        | 1 / 0     | error   |
